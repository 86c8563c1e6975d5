#pragma once
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// The solver with room for more contacts at once than a level makes, so no step grows its lists.
struct RoomySolver : btSequentialImpulseConstraintSolver {
    RoomySolver() {
        m_tmpSolverBodyPool.reserve(64);
        m_tmpSolverContactConstraintPool.reserve(128);
        m_tmpSolverContactFrictionConstraintPool.reserve(256);
        m_orderTmpConstraintPool.reserve(128);
        m_orderFrictionConstraintPool.reserve(256);
    }
};

} // namespace engine
